function Broken takes nothing returns nothing
    local integer id = 'A00
    call IssuePointOrderById(u, 851986, 0, 0) // move
    local integer raw = 'hfoo' + 852589 // manashieldon
endfunction
