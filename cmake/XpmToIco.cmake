# qg58_xpm_to_ico(VARIABLE): the icon converter (tools/xpm-to-ico) built for the building machine in
# the current folder of the build, whatever the build's own target; VARIABLE names its file. The
# Windows build makes its icon resource with it, the web build the page's icons.
function(qg58_xpm_to_ico variable)
  set(converterSource ${PROJECT_SOURCE_DIR}/tools/xpm-to-ico/XpmToIco.cpp)
  set(converterHeaders ${PROJECT_SOURCE_DIR}/platform/forms/WholePixels.h
                       ${PROJECT_SOURCE_DIR}/tools/xpm-to-ico/ZlibStream.h)
  set(converter ${CMAKE_CURRENT_BINARY_DIR}/qg58-xpm-to-ico)
  if(CMAKE_CROSSCOMPILING)
    find_program(QG58_HOST_CXX NAMES c++ g++ REQUIRED)
    set(hostCompiler ${QG58_HOST_CXX})
  else()
    set(hostCompiler ${CMAKE_CXX_COMPILER})
  endif()
  add_custom_command(OUTPUT ${converter}
    COMMAND ${hostCompiler} -std=c++20 -O2 -Wall -Wextra -Werror -I${PROJECT_SOURCE_DIR}
            -o ${converter} ${converterSource}
    DEPENDS ${converterSource} ${converterHeaders}
    COMMENT "Building the XPM to icon converter for the building machine")
  set(${variable} ${converter} PARENT_SCOPE)
endfunction()
