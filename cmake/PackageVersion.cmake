# The version a build goes by outside its data files: the project's version followed by the
# number of commits that lead to the built commit, so that every later commit's package
# upgrades the one before it. The data files keep carrying the project's
# build number alone, which their migrations count on. A source tree without its history
# (an unpacked archive) goes by the project's version alone.
find_package(Git QUIET)
set(KV_VERSION_SUFFIX "")
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} rev-list --count HEAD
                  OUTPUT_VARIABLE kv_commits OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE kv_commits_result ERROR_QUIET)
  if(kv_commits_result EQUAL 0 AND kv_commits MATCHES "^[0-9]+$")
    set(KV_VERSION_SUFFIX "+${kv_commits}")
    # A commit moves the worktree's own log of HEAD, so the next build configures again and
    # takes the new commit's number.
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} rev-parse --path-format=absolute
                            --git-path logs/HEAD
                    OUTPUT_VARIABLE kv_head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(EXISTS "${kv_head_log}")
      set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${kv_head_log}")
    endif()
  endif()
endif()
set(KV_PACKAGE_VERSION "${PROJECT_VERSION}${KV_VERSION_SUFFIX}")
message(STATUS "Korvalinde ${KV_PACKAGE_VERSION}")
