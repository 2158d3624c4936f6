# Runs one of the About window's address checks on one value.
# -D CHECKS=<AddressChecks.cmake> -D KIND=web|mail -D VALUE=<address>
include(${CHECKS})
cmake_language(CALL halvex_check_${KIND}_address "${VALUE}")
