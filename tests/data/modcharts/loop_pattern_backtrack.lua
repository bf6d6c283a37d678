-- One library call that backtracks for ages: no Lua instruction runs until it returns.
function update(elapsed)
    return ("a"):rep(25):find(("a*"):rep(25) .. "b")
end
