globals    constant integer ORDER_ATTACK = 851983 // attack    string HELP = "Orders:
851986 moves
"endglobalsfunction Go takes unit u returns nothing    // 852589 in a comment is not named    call IssueImmediateOrderById(u, $d000f) // attackendfunction