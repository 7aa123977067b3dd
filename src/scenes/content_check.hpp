// Reads every content file once at start-up, so a bad or missing file stops the game with a clear
// message before any scene is built (instead of failing in the middle of a scene load).
#pragma once

namespace br {

// Throws ContentError naming the file (and, for levels, the level and the field).
void validate_all_content();

}  // namespace br
