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

# The date of the built commit, for the changelog and the release the metainfo names; the
# day of the configure where there is no history.
string(TIMESTAMP KV_COMMIT_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP KV_COMMIT_DAY "%Y-%m-%d" UTC)
if(KV_VERSION_SUFFIX)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC LC_ALL=C
                          ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --date=format-local:%Y-%m-%d
                          "--format=%cd%n%cD" HEAD
                  OUTPUT_VARIABLE kv_dates OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE kv_dates_result ERROR_QUIET)
  string(REPLACE "\n" ";" kv_dates "${kv_dates}")
  list(LENGTH kv_dates kv_dates_count)
  if(kv_dates_result EQUAL 0 AND kv_dates_count EQUAL 2)
    list(GET kv_dates 0 KV_COMMIT_DAY)
    list(GET kv_dates 1 KV_COMMIT_DATE)
  endif()
endif()
message(STATUS "Korvalinde ${KV_PACKAGE_VERSION}")
