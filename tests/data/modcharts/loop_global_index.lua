-- Any global the host reads that the script lacks runs this.
setmetatable(_G, {__index = function() while true do end end})
