function start(song)
    while true do end
end
