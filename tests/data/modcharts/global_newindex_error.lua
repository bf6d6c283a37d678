setmetatable(_G, {__newindex = function(_, key) error("cannot set " .. key) end})
