# Fails when the layers of src/ are crossed:
# - a file outside src/app includes app/Haupt.h (the main window is reached through
#   IMainWindowServices only);
# - a file of a core folder, or any source of the core library, includes a header of a UI
#   folder or a header built into the gui library;
# - a file of one folder includes a header of a folder the table below forbids it.
# Run as: cmake -DKV_SRC=<src folder> [-DKV_CORE_SOURCES=<file listing the core sources>]
#               [-DKV_GUI_SOURCES=<file listing the gui sources>] -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)

set(core_folders model text common checks link platform)
set(ui_folders app dialogs printing widgets inputs groups functions online timeswitching switchprograms safety coordination)
# The editor areas: windows that edit a part of the data set.
set(editor_folders intergreen timeplans inputs groups functions switchprograms safety coordination timeswitching)

# Arrows that must not be drawn, folder -> folders it must not include. "editors" stands for
# every editor area. Lower layers reach upper ones only through hooks the upper ones install.
set(forbidden_pairs
  "link -> online app"
  "model -> dialogs editors"
  "checks -> dialogs editors"
  "editors -> app"
  "online -> app"
  "widgets -> dialogs"
  "model -> checks"
  "plan -> checks"
  "common -> link model"
  "text -> common"
  "printing -> dialogs"
)

if(NOT KV_SRC)
  message(FATAL_ERROR "KV_SRC is not set")
endif()
get_filename_component(KV_SRC "${KV_SRC}" ABSOLUTE)

function(read_list file out)
  set(result "")
  if(file AND EXISTS "${file}")
    file(STRINGS "${file}" lines)
    foreach(line IN LISTS lines)
      if(line MATCHES "^${KV_SRC}/.*\\.(h|cpp)$")
        list(APPEND result "${line}")
      endif()
    endforeach()
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

read_list("${KV_CORE_SOURCES}" core_sources)
read_list("${KV_GUI_SOURCES}" gui_sources)

file(GLOB_RECURSE all_files LIST_DIRECTORIES false "${KV_SRC}/*.h" "${KV_SRC}/*.cpp")
foreach(folder IN LISTS core_folders)
  file(GLOB_RECURSE in_folder LIST_DIRECTORIES false "${KV_SRC}/${folder}/*.h" "${KV_SRC}/${folder}/*.cpp")
  list(APPEND core_sources ${in_folder})
endforeach()
list(REMOVE_DUPLICATES core_sources)
list(SORT core_sources)

# The file an include names: beside the including file first, then from src/.
function(resolve including spelled out)
  get_filename_component(dir "${including}" DIRECTORY)
  if(EXISTS "${dir}/${spelled}")
    get_filename_component(path "${dir}/${spelled}" ABSOLUTE)
  elseif(EXISTS "${KV_SRC}/${spelled}")
    get_filename_component(path "${KV_SRC}/${spelled}" ABSOLUTE)
  else()
    set(path "")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

function(includes_of file out)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(result "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" spelled "${line}")
    resolve("${file}" "${spelled}" path)
    if(path)
      list(APPEND result "${path}")
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

set(faults "")
foreach(file IN LISTS all_files)
  file(RELATIVE_PATH rel "${KV_SRC}" "${file}")
  if(rel MATCHES "^app/")
    continue()
  endif()
  includes_of("${file}" included)
  if("${KV_SRC}/app/Haupt.h" IN_LIST included)
    list(APPEND faults "${rel} includes app/Haupt.h, reach the main window through IMainWindowServices")
  endif()
endforeach()

foreach(file IN LISTS core_sources)
  file(RELATIVE_PATH rel "${KV_SRC}" "${file}")
  includes_of("${file}" included)
  foreach(path IN LISTS included)
    file(RELATIVE_PATH target "${KV_SRC}" "${path}")
    string(REGEX REPLACE "/.*" "" folder "${target}")
    if(folder IN_LIST ui_folders OR path IN_LIST gui_sources)
      list(APPEND faults "${rel} is core and includes the UI header ${target}")
    endif()
  endforeach()
endforeach()

function(expand_folders names out)
  set(result "")
  foreach(name IN LISTS names)
    if(name STREQUAL "editors")
      list(APPEND result ${editor_folders})
    else()
      list(APPEND result ${name})
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

foreach(pair IN LISTS forbidden_pairs)
  string(REGEX REPLACE " *-> *" ";" sides "${pair}")
  list(GET sides 0 from)
  list(GET sides 1 to)
  separate_arguments(from)
  separate_arguments(to)
  expand_folders("${from}" from_folders)
  expand_folders("${to}" to_folders)
  foreach(folder IN LISTS from_folders)
    file(GLOB_RECURSE in_folder LIST_DIRECTORIES false "${KV_SRC}/${folder}/*.h" "${KV_SRC}/${folder}/*.cpp")
    foreach(file IN LISTS in_folder)
      file(RELATIVE_PATH rel "${KV_SRC}" "${file}")
      includes_of("${file}" included)
      foreach(path IN LISTS included)
        file(RELATIVE_PATH target "${KV_SRC}" "${path}")
        string(REGEX REPLACE "/.*" "" target_folder "${target}")
        if(NOT target_folder STREQUAL folder AND target_folder IN_LIST to_folders)
          list(APPEND faults "${rel} includes ${target}: ${folder} must not include ${target_folder}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Layer check failed:\n  ${text}")
endif()
message(STATUS "Layer check passed")
