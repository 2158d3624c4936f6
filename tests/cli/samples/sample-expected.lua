-- A Lua map script: 851983 in a comment is no order
udg_Order = 851983 -- attack
udg_Hex = 0xd000f -- attack
udg_Upper = 0XD000F -- attack
udg_Dollar = $D000F
udg_Zero = 0851983 -- attack
udg_Text = "851983" .. '851986' .. 851983 -- attack
udg_Concat = udg_Text..852589 -- manashieldon

function Trig_Cast_Actions()
    IssueImmediateOrderById(GetTriggerUnit(), 852589) -- manashieldon
    IssuePointOrderById(u, 851986, x, y) -- move
    IssueTargetOrderById(u, 851983, t) -- attack the target -- attack
    if GetIssuedOrderId() == 851983 or GetIssuedOrderId() == 851971 then -- attack, smart
        DoNothing() -- 851983 in a comment
    end
    udg_Unit851983 = nil
    udg_Float = 851983.0 + 1.851983 + .851983 + 851983e0 + 0xd000fp0
    udg_Exp = 1e-851983 + 0x1p+851983 + 0xE-851986 -- move
    udg_NoString = 851976 + 852002 -- (no string), (no string)
    print("order " .. 852000 .. " \"852001\" ") -- (no string)
    print("escaped line end 851983\
still the string 851983") print(851986) -- move
    local long = [[a long string 851983
    851983]] .. [==[ ]] 851983 ]==] .. 851986 -- move
    --[[ a long comment 851983
    852589 ]] udg_After = 852229 -- darkportal
    --[==[ 851983 ]==] udg_Level = 851986 --[ not long: 851983 -- move
    t[ [[852589]] ] = t[851986] -- move
    print("café 851983") -- Latin-1, not UTF-8: 851983
    udg_Latin = 851983 -- café -- attack
    udg_Done = 851983 -- attack
    udg_Minus = 852589 - -- manashieldon
        1
end
IssueImmediateOrderById(u, 854299) -- spiritlink