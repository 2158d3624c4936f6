//! import "orders.j"
// A comment holds no number: 851983
/* vJass block comment,
   still one at 0xd000f */
globals
    constant integer ORDER_ATTACK = 851983
    integer array orders
endglobals

native GetIssuedOrderId takes nothing returns integer

function OnOrder takes unit u, real r returns boolean
    local integer id = GetIssuedOrderId()
    local string name = "say \"attack\"\n"
    set orders[0] = 0xD000F + 0X1f + $ff + 017 + 0 + 1.5 + .5 + 2.
    call IssueImmediateOrderById(u, 'A000') // smart
    if id == 851983 and not (r > 0) then
        return true
    endif
    return unit1 != null or false
endfunction

library Halvex requires Orders
endlibrary

function Typing takes unit u returns nothing
    call IssueImmediateOrderById(u, 'A0
    call IssueImmediateOrderById(u, 851983)
endfunction
