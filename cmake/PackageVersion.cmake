# The version a build goes by outside its data files: the project's version followed by the
# number of commits that lead to the built commit, so that every later commit's package
# upgrades the one before it. The data files keep carrying the project's
# build number alone, which their migrations count on.
#
# A source tree without its history (from `git archive` or a tarball made of it) cannot count
# its commits: KV_COMMITS gives the number (`cmake -DKV_COMMITS=<n>`, or the environment
# variable of that name), and without it the commit that `git archive` wrote into
# cmake/SourceVersion.txt names the build: `+0.<commit time>.<commit>`, so two such trees of
# different commits never share a version. A tree that has neither goes by the project's
# version alone.
set(KV_COMMITS "$ENV{KV_COMMITS}" CACHE STRING "The number of commits up to the built one, for a tree without history")
find_package(Git QUIET)
set(KV_VERSION_SUFFIX "")
set(kv_commit_time "")
if(KV_COMMITS MATCHES "^[0-9]+$")
  set(KV_VERSION_SUFFIX "+${KV_COMMITS}")
elseif(KV_COMMITS)
  message(FATAL_ERROR "KV_COMMITS is not a number of commits: ${KV_COMMITS}")
endif()
# The history is read only where it is this tree's own: an exported tree inside another
# repository's worktree would count that one's commits.
if(EXISTS "${PROJECT_SOURCE_DIR}/.git" AND GIT_FOUND AND NOT KV_VERSION_SUFFIX)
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
file(STRINGS "${PROJECT_SOURCE_DIR}/cmake/SourceVersion.txt" kv_exported REGEX "^(commit|time)=")
set(kv_exported_commit "")
set(kv_exported_time "")
foreach(line IN LISTS kv_exported)
  if(line MATCHES "^commit=([0-9a-f]+)$")
    set(kv_exported_commit "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^time=([0-9]+)$")
    set(kv_exported_time "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT EXISTS "${PROJECT_SOURCE_DIR}/.git" AND kv_exported_commit MATCHES "^[0-9a-f]+$" AND kv_exported_time)
  set(kv_commit_time ${kv_exported_time})
  if(NOT KV_VERSION_SUFFIX)
    # string(TIMESTAMP) tells the time SOURCE_DATE_EPOCH names, when it is set.
    set(kv_epoch_before "$ENV{SOURCE_DATE_EPOCH}")
    set(ENV{SOURCE_DATE_EPOCH} ${kv_commit_time})
    string(TIMESTAMP kv_stamp "%Y%m%d%H%M%S" UTC)
    set(ENV{SOURCE_DATE_EPOCH} "${kv_epoch_before}")
    string(SUBSTRING "${kv_exported_commit}" 0 12 kv_short)
    set(KV_VERSION_SUFFIX "+0.${kv_stamp}.${kv_short}")
  endif()
endif()
set(KV_PACKAGE_VERSION "${PROJECT_VERSION}${KV_VERSION_SUFFIX}")

# The time of the built commit, for the changelog, the release the metainfo names and the date
# the program shows and writes into its data files; where there is no history, the time the
# builder names (SOURCE_DATE_EPOCH), else the configure's.
if(NOT kv_commit_time AND KV_VERSION_SUFFIX AND EXISTS "${PROJECT_SOURCE_DIR}/.git")
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct HEAD
                  OUTPUT_VARIABLE kv_git_time OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE kv_git_time_result ERROR_QUIET)
  if(kv_git_time_result EQUAL 0 AND kv_git_time MATCHES "^[0-9]+$")
    set(kv_commit_time ${kv_git_time})
  endif()
endif()
if(NOT kv_commit_time AND "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  set(kv_commit_time "$ENV{SOURCE_DATE_EPOCH}")
endif()
set(kv_epoch_before "$ENV{SOURCE_DATE_EPOCH}")
if(kv_commit_time)
  set(ENV{SOURCE_DATE_EPOCH} ${kv_commit_time})
endif()
# CMake writes the names of days and months in English whatever the locale.
string(TIMESTAMP KV_COMMIT_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP KV_COMMIT_DAY "%Y-%m-%d" UTC)
string(TIMESTAMP KV_COMMIT_EPOCH "%s" UTC)
# The date in the compiler's form ("Mar 22 2026", "Mar  2 2026"), which the data files carry.
string(TIMESTAMP kv_month_day "%b %d" UTC)
string(TIMESTAMP kv_year "%Y" UTC)
string(REGEX REPLACE " 0" "  " kv_month_day "${kv_month_day}")
set(KV_COMMIT_DATE_C "${kv_month_day} ${kv_year}")
set(ENV{SOURCE_DATE_EPOCH} "${kv_epoch_before}")
message(STATUS "Korvalinde ${KV_PACKAGE_VERSION}")
