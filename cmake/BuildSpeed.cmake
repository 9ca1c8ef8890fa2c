# What keeps a cold build and a rebuild short: ccache that hits across clones of the tree,
# a fast linker where one is installed and light debug info in the sanitizer build.

# A launcher given when configuring (scripts/build-cost.sh measures with one) takes its place.
find_program(KV_CCACHE ccache)
if(KV_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  # Paths below the source folder are hashed relative to it and the build folder is left out of
  # the hash, so a fresh clone in another folder hits what the last build left in the cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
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

