setmetatable(_G, {__index = function(_, key) error("no global " .. key) end})
