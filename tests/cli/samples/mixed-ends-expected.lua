local a = 851983 -- attack
local b = 851986 -- move
local c = 852589 -- manashieldonlocal d = 0xd000f -- attack
local s = "a\
851983" .. 851971 -- smart--[[ 851983]] local e = 851986 -- move