local function f()
    local ok, problem = coroutine.resume(coroutine.create(f))
    if not ok then error(problem, 0) end
end
f()
