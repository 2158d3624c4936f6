// The orders a channelling trigger answers
function Trig_Channel_Conditions takes nothing returns boolean
    local integer o = GetIssuedOrderId()
    if o == 851976 or o == 852480 or o == 852501 or o == 852096 or o == 852238 then
        return true
    endif
    return false
endfunction
