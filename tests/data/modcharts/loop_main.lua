-- A tight loop in the main chunk, of the kind the JIT compiles into a trace.
local x = 0
while true do x = x + 1 end
