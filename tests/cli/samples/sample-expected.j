// A map script as a build tool leaves it: 851983 in a comment is no order
globals
    integer udg_Order = 851983 // attack
    integer udg_Hex = 0xd000f // attack
    integer udg_Dollar = $D000F // attack
    integer udg_Upper = 0XD000F // attack
    string udg_Text = "851983 stays text"
    integer udg_Raw = 'A000'
endglobals

function Trig_Cast_Actions takes nothing returns nothing
    call IssueImmediateOrderById(GetTriggerUnit(), 852589) // manashieldon
    call IssuePointOrderById(u, 851986, x, y) // move
    call IssueTargetOrderById(u, 851983, t) // attack the target // attack
    if GetIssuedOrderId() == 851983 or GetIssuedOrderId() == 851971 then // attack, smart
        call DoNothing() // 851983 in a comment
    endif
    set udg_Unit851983 = null
    set udg_Real = 851983.0 + 1.851983 + .851983
    set udg_Longer = 8519830 + 1851983 + 851983851983
    set udg_Octal = 0851983
    set udg_NoString = 851976 + 852002 // (no string), (no string)
    set udg_Outside = 0 + 1 + 851970 + 2147483647
    call BJDebugMsg("order " + I2S(852000) + " \"852001\" ") // (no string)
    call BJDebugMsg("a string that goes on 851983
and ends here 851983") + I2S(851986) // move
    call BJDebugMsg("café 851983") // Latin-1, not UTF-8: 851983
    set udg_Latin = 851983 // café // attack
    /* a vJass block comment: 851983 */ call IssueImmediateOrderById(u, 852019) // (no string)
    /* one that goes on 851983
    852589 */ set udg_After = 852229 // darkportal
    set udg_Done = 851983 // attack
    set udg_Spacing = 851983 // attack  // attack
endfunction
call IssueImmediateOrderById(u, 854299) // spiritlink