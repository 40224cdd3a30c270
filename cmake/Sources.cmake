# Collects the sources of a folder tree; new files join the build on the next configure.
function(cragtrek_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${found} PARENT_SCOPE)
endfunction()
