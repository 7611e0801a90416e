# In the page the phone's libraries and its service are linked into the program (see
# platform/module_table/linked_modules.h). Each module is compiled in a translation unit of its
# own, with its entry points renamed so that they do not meet, beside a table of what it marks for
# export; its file in Windows/ says only that it is linked in, and still decides whether
# LoadLibraryW finds it.
set(linked_dir ${CMAKE_CURRENT_BINARY_DIR}/linked)
set(linked_modules "")
set(linked_sources "")

# trellin_link_phone_module(FILE_NAME ID SOURCE_WITH_EXPORTS [OTHER_SOURCES...])
function(trellin_link_phone_module file_name id exporting_source)
  file(READ ${CMAKE_CURRENT_SOURCE_DIR}/${exporting_source} text)
  string(REGEX MATCHALL "MODULE_EXPORT[^(]*[ *]([A-Za-z_][A-Za-z0-9_]*)[ ]*\\(" marked "${text}")
  set(entries "")
  foreach(declaration IN LISTS marked)
    string(REGEX REPLACE ".*[ *]([A-Za-z_][A-Za-z0-9_]*)[ ]*\\($" "\\1" name "${declaration}")
    string(APPEND entries "    {\"${name}\", reinterpret_cast<void*>(&${name})},\n")
  endforeach()
  if(text MATCHES "WINAPI WinMain\\(")
    string(APPEND entries "    {\"WinMain\", reinterpret_cast<void*>(&WinMain)},\n")
  endif()
  file(WRITE ${linked_dir}/${id}.cpp.new
"// Made by modules/linked_modules.cmake: ${file_name} linked into the page.
#include \"${CMAKE_CURRENT_SOURCE_DIR}/${exporting_source}\"
#include \"linked_modules.h\"

namespace {
const TrellinLinkedExport linkedExports[] = {
${entries}};
}  // namespace

extern const TrellinLinkedModule ${id}_linked = {\"${file_name}\", linkedExports,
                                                static_cast<int>(sizeof linkedExports / sizeof linkedExports[0])};
")
  file(COPY_FILE ${linked_dir}/${id}.cpp.new ${linked_dir}/${id}.cpp ONLY_IF_DIFFERENT)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${exporting_source})
  add_library(${id} OBJECT ${linked_dir}/${id}.cpp ${ARGN})
  target_include_directories(${id} PRIVATE ${PROJECT_SOURCE_DIR}/modules)
  target_link_libraries(${id} PRIVATE platform_api platform_module_table)
  target_compile_definitions(${id} PRIVATE
    TrellinModuleAttach=${id}_TrellinModuleAttach TrellinModuleDetach=${id}_TrellinModuleDetach
    WinMain=${id}_WinMain)
  # The service's WinMain is called through the table like any export.
  target_compile_options(${id} PRIVATE -Wno-unused-function)
  file(WRITE ${TRELLIN_PHONE_FILES_DIR}/${file_name} "${file_name}: linked into the page.\n")
  set(linked_modules ${linked_modules} ${id} PARENT_SCOPE)
endfunction()

trellin_link_phone_module(HTCSensorSDK.dll htc_sensor_library sensor_library/sensor_library.cpp)
trellin_link_phone_module(HTCAPI.dll htc_device_api_library device_api_library/device_api_library.cpp)
trellin_link_phone_module(HTCSensorService.exe htc_sensor_service sensor_service/main.cpp
  sensor_service/sensor_report.cpp)

set(table_declarations "")
set(table_entries "")
foreach(id IN LISTS linked_modules)
  string(APPEND table_declarations "extern const TrellinLinkedModule ${id}_linked;\n")
  string(APPEND table_entries "    ${id}_linked,\n")
endforeach()
file(WRITE ${linked_dir}/linked_modules.cpp.new
"// Made by modules/linked_modules.cmake: the phone modules linked into the page.
#include \"linked_modules.h\"

${table_declarations}
const TrellinLinkedModule trellinLinkedModules[] = {
${table_entries}};
const int trellinLinkedModuleCount = static_cast<int>(sizeof trellinLinkedModules / sizeof trellinLinkedModules[0]);
")
file(COPY_FILE ${linked_dir}/linked_modules.cpp.new ${linked_dir}/linked_modules.cpp ONLY_IF_DIFFERENT)

list(TRANSFORM linked_modules PREPEND "$<TARGET_OBJECTS:" OUTPUT_VARIABLE linked_objects)
list(TRANSFORM linked_objects APPEND ">")
add_library(phone_modules_linked STATIC ${linked_dir}/linked_modules.cpp ${linked_objects})
target_link_libraries(phone_modules_linked PRIVATE platform_module_table PUBLIC platform_api)
add_custom_target(phone_files)
