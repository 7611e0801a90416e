# Writes licences.html from its template with the notices of the installed Debian packages:
# cmake -DTEMPLATE=licences.html.in -DOUTPUT=site/licences.html -P licence_notices.cmake

# The text of the first of `candidates` (paths) that exists, HTML-escaped, into `variable`.
function(notice variable)
  foreach(candidate IN LISTS ARGN)
    if(EXISTS ${candidate})
      file(READ ${candidate} text)
      string(REPLACE "&" "&amp;" text "${text}")
      string(REPLACE "<" "&lt;" text "${text}")
      string(REPLACE ">" "&gt;" text "${text}")
      set(${variable} "${text}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  list(JOIN ARGN "\n  " tried)
  message(FATAL_ERROR "No licence notice for ${variable}; looked for:\n  ${tried}\n"
                      "Install the Debian package that gives it (scripts/web does).")
endfunction()

# The copyright file of the first installed package of `packages`.
function(package_notice variable)
  list(TRANSFORM ARGN REPLACE "(.+)" "/usr/share/doc/\\1/copyright" OUTPUT_VARIABLE candidates)
  notice(${variable} ${candidates})
  set(${variable} "${${variable}}" PARENT_SCOPE)
endfunction()

package_notice(FONTS_NOTICE fonts-wine)
notice(LGPL_TEXT /usr/share/common-licenses/LGPL-2.1)
package_notice(FREETYPE_NOTICE libfreetype6 libfreetype-dev)
package_notice(SPNG_NOTICE libspng0 libspng-dev)
package_notice(ZLIB_NOTICE zlib1g zlib1g-dev)
package_notice(EMSCRIPTEN_NOTICE emscripten)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
