#pragma once

#include "art/recipe.hpp"
#include "core/pack.hpp"
#include "core/tasks.hpp"

#include <string>
#include <vector>

namespace content {

// Each recipe table adds the jobs that write its files.
void addCharacterJobs(TaskList& jobs, Pack& pack);
void addNoteJobs(TaskList& jobs, Pack& pack);
void addLetterJobs(TaskList& jobs, Pack& pack);
void addMenuJobs(TaskList& jobs, Pack& pack);
void addStageJobs(TaskList& jobs, Pack& pack);
void addHudJobs(TaskList& jobs, Pack& pack);
void addSoundJobs(TaskList& jobs, Pack& pack);
void addMusicJobs(TaskList& jobs, Pack& pack);
void addSongJobs(TaskList& jobs, Pack& pack);
void addTextJobs(TaskList& jobs, Pack& pack);
void addFontJobs(TaskList& jobs, Pack& pack);
void addVideoJobs(TaskList& jobs, Pack& pack);

// The character atlases (for the contact sheet).
const std::vector<AtlasRecipe>& characterAtlases();
// The colour a character atlas draws its singer in, so icons, portraits and menus match it.
Rgba characterColour(const std::string& atlasKey);
// The character atlas of a health-icon or menu name ("hero", "pal2", "HERO", "PAL"...).
std::string atlasOfName(const std::string& name);

} // namespace content
