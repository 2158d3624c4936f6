local a = 851983
local b = 851986
local c = 852589local d = 0xd000f
local s = "a\
851983" .. 851971--[[ 851983]] local e = 851986