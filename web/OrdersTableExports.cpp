// What the page's table of all orders calls: the table itself, the filter of
// halvex-orders --search, and putting an entry into the window's edit.

#include "MainForm.h"
#include "OrderData.h"
#include "OrderSearch.h"
#include "PageExchange.h"

#include <emscripten/em_macros.h>

#include <string>

using fw::JsValue;

extern "C" {

// Every entry in table order: {id, str}, str null for an entry without a string.
EMSCRIPTEN_KEEPALIVE void halvex_order_table()
{
    JsValue rows = JsValue::Array();
    for (const orders::Order& order : orders::Orders) {
        JsValue row = JsValue::Object();
        row.Set("id", order.id);
        row.Set("str", order.str == orders::NoString ? JsValue::Null() : JsValue(std::string(order.str)));
        rows.Call<void>("push", row);
    }
    web::SetPageResult(rows);
}

// The argument: the text to look for. The result: the entries' positions.
EMSCRIPTEN_KEEPALIVE void halvex_entries_containing()
{
    JsValue found = JsValue::Array();
    for (int entry : mapscript::EntriesContaining(web::PageArgument().As<std::string>()))
        found.Call<void>("push", entry);
    web::SetPageResult(found);
}

// As a conversion leaves it: the argument in the edit, focused and wholly selected.
EMSCRIPTEN_KEEPALIVE void halvex_put_in_edit()
{
    Form1->EditBox.SetText(web::PageArgument().As<std::string>());
    Form1->EditBox.SetFocus();
    Form1->EditBox.SelectAll();
}

}  // extern "C"
