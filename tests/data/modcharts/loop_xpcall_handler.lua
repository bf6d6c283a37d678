-- The handler runs where the error was raised.
xpcall(function() while true do end end, function() while true do end end)
