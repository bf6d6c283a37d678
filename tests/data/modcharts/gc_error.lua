local p = newproxy(true)
getmetatable(p).__gc = function() error("in gc") end
p = nil
collectgarbage()
