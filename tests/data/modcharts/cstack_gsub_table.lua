local t = setmetatable({}, {__index = function(t, k) return (k:gsub(".", t)) end})
local _ = ("x"):gsub(".", t)
