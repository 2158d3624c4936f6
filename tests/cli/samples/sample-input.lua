-- A Lua map script: 851983 in a comment is no order
udg_Order = 851983
udg_Hex = 0xd000f
udg_Upper = 0XD000F
udg_Dollar = $D000F
udg_Zero = 0851983
udg_Text = "851983" .. '851986' .. 851983
udg_Concat = udg_Text..852589

function Trig_Cast_Actions()
    IssueImmediateOrderById(GetTriggerUnit(), 852589)
    IssuePointOrderById(u, 851986, x, y)
    IssueTargetOrderById(u, 851983, t) -- attack the target
    if GetIssuedOrderId() == 851983 or GetIssuedOrderId() == 851971 then
        DoNothing() -- 851983 in a comment
    end
    udg_Unit851983 = nil
    udg_Float = 851983.0 + 1.851983 + .851983 + 851983e0 + 0xd000fp0
    udg_Exp = 1e-851983 + 0x1p+851983 + 0xE-851986
    udg_NoString = 851976 + 852002
    print("order " .. 852000 .. " \"852001\" ")
    print("escaped line end 851983\
still the string 851983") print(851986)
    local long = [[a long string 851983
    851983]] .. [==[ ]] 851983 ]==] .. 851986
    --[[ a long comment 851983
    852589 ]] udg_After = 852229
    --[==[ 851983 ]==] udg_Level = 851986 --[ not long: 851983
    t[ [[852589]] ] = t[851986]
    print("café 851983") -- Latin-1, not UTF-8: 851983
    udg_Latin = 851983 -- café
    udg_Done = 851983 -- attack
    udg_Minus = 852589 -
        1
end
IssueImmediateOrderById(u, 854299)