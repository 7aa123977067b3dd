// The version this program was built as.
#pragma once

namespace br {

// The project's version, then the git description when the build came from a checkout:
// "0.1" or "0.1 (git 10116d5-dirty)".
const char* version_text();

}  // namespace br
