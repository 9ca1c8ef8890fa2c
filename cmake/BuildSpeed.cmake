# What keeps a cold build and a rebuild short: ccache that hits across clones of the tree,
# a fast linker where one is installed and light debug info in the sanitizer build.

# A launcher given when configuring (scripts/build-cost.sh measures with one) takes its place.
find_program(KV_CCACHE ccache)
if(KV_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  # Paths below the source folder are hashed relative to it and the build folder is left out of
  # the hash, so a fresh clone in another folder hits what the last build left in the cache.
  # A compile that loads a precompiled header is cached only when ccache is told to trust the
  # header's macros and time stamps; it still hashes the header itself.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${KV_CCACHE})
endif()

# Linking a dozen sanitized test programs with the default linker costs minutes.
find_program(KV_MOLD mold)
find_program(KV_LLD ld.lld)
if(KV_MOLD)
  add_link_options(-fuse-ld=mold)
elseif(KV_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Line tables are all the sanitizers need for readable stack traces; full debug info would
# triple the objects' size and the time spent writing and linking them.
if(KV_SANITIZE)
  set(CMAKE_CXX_FLAGS_DEBUG "-g1")
endif()

# A source parses the Qt and GoogleTest headers anew, which costs more than its own code; in
# batches a library or test program pays that once per batch. Off, every source compiles
# alone, which a rebuild after a one-file change may prefer.
option(KV_UNITY "Compile the libraries and test programs in batches of sources" ON)
function(kv_unity target)
  if(KV_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # A type in a source's anonymous namespace is still file-local inside its batch.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# Parsing Qt's and GoogleTest's headers is about a third of what a sanitized batch costs to
# compile; precompiled once for a target (or for targets that share one) they are loaded
# instead. Only headers nearly every source of the target includes anyway go in, and a source
# still includes what it uses, so each compiles with KV_PCH=OFF too.
option(KV_PCH "Precompile the Qt and GoogleTest headers of the libraries and test programs" ON)
set(KV_PCH_CORE
  <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap> <QObject>
  <QString> <QStringList> <QTimer>
  <algorithm> <array> <cstdint> <cstring> <functional> <memory> <utility> <vector>)
set(KV_PCH_GUI ${KV_PCH_CORE}
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QFrame> <QGroupBox> <QImage>
  <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QMenu> <QMouseEvent> <QPainter>
  <QPlainTextEdit> <QPushButton> <QRadioButton> <QScrollBar> <QToolButton> <QWidget>)
set(KV_PCH_TESTS <gtest/gtest.h> <QTemporaryDir> <QTest>)

# kv_precompile(target CORE|GUI [TESTS]): gives the target its own precompiled header.
# kv_precompile(target REUSE other): compiles the target with other's, which needs the same
# compile options and definitions the headers look at.
function(kv_precompile target)
  if(NOT KV_PCH)
    return()
  endif()
  cmake_parse_arguments(arg "CORE;GUI;TESTS" "REUSE" "" ${ARGN})
  # Qt Test defines each target's own folders as macros (for looking up test data, which no
  # test here does); a header precompiled in one folder would not load in another.
  if(arg_REUSE OR arg_TESTS)
    target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
    # A test program's moc unit holds nothing while its classes with signals include their own
    # moc file, yet with the precompiled header it would load and instantiate all of it, two
    # seconds a program; a moc file it does come to hold includes the header it was made from.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  if(arg_REUSE)
    target_precompile_headers(${target} REUSE_FROM ${arg_REUSE})
    return()
  endif()
  set(headers "")
  if(arg_CORE)
    list(APPEND headers ${KV_PCH_CORE})
  endif()
  if(arg_GUI)
    list(APPEND headers ${KV_PCH_GUI})
  endif()
  if(arg_TESTS)
    list(APPEND headers ${KV_PCH_TESTS})
  endif()
  list(REMOVE_DUPLICATES headers)
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

if(KV_PCH)
  # A header that cannot be used is parsed as if there were none; say so in the build log.
  add_compile_options(-Winvalid-pch)
endif()
