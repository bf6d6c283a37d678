#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class FrameCollection;

// One animation as the adders would build it, before any sprite plays it.
struct AnimationSpec {
    std::string name;
    std::vector<int> frames;
    double frameRate = 30;
    bool looped = true;
    bool flipX = false;
    bool flipY = false;
};

// A set of animations worked out once for one frame collection and shared by every sprite
// showing those frames (thousands of chart notes take the same dozen), so that no sprite looks
// its frames up by name again. See AnimationController::useBook.
class AnimationBook {
public:
    explicit AnimationBook(std::shared_ptr<const FrameCollection> frames);

    // As AnimationController::add and addByPrefix: false (and nothing added) when no frame
    // qualifies.
    bool add(const std::string& name, const std::vector<int>& indices, double frameRate = 30,
             bool looped = true, bool flipX = false, bool flipY = false);
    bool addByPrefix(const std::string& name, std::string_view prefix, double frameRate = 30,
                     bool looped = true, bool flipX = false, bool flipY = false);

    const std::shared_ptr<const FrameCollection>& frames() const { return frames_; }
    const std::vector<AnimationSpec>& specs() const { return specs_; }
    const AnimationSpec* find(const std::string& name) const;

private:
    bool store(AnimationSpec spec);

    std::shared_ptr<const FrameCollection> frames_;
    std::vector<AnimationSpec> specs_;
    std::unordered_map<std::string, size_t> byName_;
};

} // namespace engine
