# Run at every build: writes the version source (project version plus the git description of the
# checkout, when there is one) and touches it only when the text changed, so nothing rebuilds for it.
# In: VERSION, SOURCE_DIR, OUT.
set(text "${VERSION}")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" describe --tags --always --dirty
                  OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                  RESULT_VARIABLE failed)
  if(NOT failed AND described)
    set(text "${VERSION} (git ${described})")
  endif()
endif()
set(source "// Generated at build time.\n#include \"app/version.hpp\"\n\nconst char* br::version_text() { return \"${text}\"; }\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL source)
  file(WRITE "${OUT}" "${source}")
endif()
