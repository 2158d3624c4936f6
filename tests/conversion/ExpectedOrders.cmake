# halvex_expected_orders: the test data file order-table.tsv, built into the
# tests that read it, so that it needs no path at run time (under Wine either).
set(_halvex_order_table ${CMAKE_CURRENT_LIST_DIR}/order-table.tsv)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_halvex_order_table})
file(READ ${_halvex_order_table} HALVEX_ORDER_TABLE_TSV)
configure_file(${CMAKE_CURRENT_LIST_DIR}/OrderTableFile.h.in generated/OrderTableFile.h @ONLY)

add_library(halvex_expected_orders STATIC ${CMAKE_CURRENT_LIST_DIR}/ExpectedOrders.cpp)
target_include_directories(halvex_expected_orders
    PUBLIC ${CMAKE_CURRENT_LIST_DIR}
    PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
target_link_libraries(halvex_expected_orders PRIVATE halvex_warnings)
