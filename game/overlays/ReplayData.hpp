#pragma once

#include "engine/util/value.hpp"
#include "game/overlays/Analysis.hpp"

#include <cstdint>
#include <memory>
#include <string_view>

// The record of one replay: twelve keys looked up by name. A record read back from a file holds
// whatever the file held (a missing key reads as null); one saved in this run also keeps the
// song's analysis as real key-press records.
class ReplayData {
public:
    // The record of a new holder: "No Song Found", difficulty 1, the current version, the time
    // of this call.
    static ReplayData defaults();

    // The keys in the order they are written.
    engine::Value fields = engine::Value::map();
    // The song's key presses when they were recorded in this run; null for a record read back,
    // whose "ana" field is a plain record.
    std::shared_ptr<Analysis> ana;

    const engine::Value& get(std::string_view key) const { return fields.get(key); }
    void set(std::string_view key, engine::Value value) { fields.set(key, std::move(value)); }

    // The safe frames; 0 when the record has none.
    int32_t sf() const { return get("sf").toInt(); }
    // The key presses: the recorded analysis, else the one in the record's "ana" field.
    Analysis analysis() const;
    // The whole record as written, with the recorded analysis in its "ana" field.
    engine::Value toValue() const;

    // The hit window of `sf` safe frames in whole ms (166 for 10); misses are recorded at its
    // negative.
    static int32_t safeZoneMs(double sf);
};
