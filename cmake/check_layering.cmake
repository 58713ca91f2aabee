# Fails when a module includes a header of a module it may not use: lower modules never include higher ones,
# core modules never include the window layer, and Qt is included by the window layer only.
# cmake -DSOURCE_DIR=<src> -DSTAMP=<file> -P check_layering.cmake
cmake_minimum_required(VERSION 3.25)
set(allowed_timecal timecal platform)
set(allowed_elements elements timecal platform)
set(allowed_orbit orbit elements timecal platform)
set(allowed_sky sky orbit elements timecal platform)
set(allowed_predict predict sky orbit elements timecal platform)
set(allowed_gps gps platform)
# The rotator plans its passes from the pass search.
set(allowed_radio radio predict sky orbit elements timecal platform)
set(allowed_app app predict sky orbit elements timecal gps radio platform)
set(allowed_cli cli predict sky orbit elements timecal gps radio platform)
set(allowed_programs programs app cli predict sky orbit elements timecal gps radio platform)
set(allowed_platform platform)
# Inside app: the session holds the state that the others share; views and dialogs read and edit it, and
# only the shell knows the devices.
set(app_session_may_not shell devices views dialogs)
set(app_views_may_not shell devices dialogs)
set(app_dialogs_may_not shell devices views)
set(app_devices_may_not shell views dialogs)
# Still to be taken apart while the session work goes on: source and the part it may still include.
set(app_transitional_includes
  "app/dialogs/gps_settings_dialog.cpp app/devices" "app/dialogs/radio_dialog.cpp app/devices"
  "app/dialogs/time_dialog.cpp app/devices" "app/session/legacy_session.cpp app/devices"
  "app/views/report_view.cpp app/devices"
  "app/dialogs/position_dialog.cpp app/views" "app/dialogs/prediction_dialog.cpp app/views"
  "app/dialogs/radio_dialog.cpp app/views" "app/dialogs/selection_dialog.cpp app/views"
  "app/dialogs/settings_dialog.cpp app/views" "app/dialogs/time_dialog.cpp app/views"
  "app/session/element_file_commands.cpp app/views" "app/session/selection_file.cpp app/views"
  "app/session/settings_store.cpp app/views")
# The modules that compile without Qt: everything but app and the window layer.
set(core_modules timecal elements orbit sky predict gps radio cli platform)

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(faults "")
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[a-z_]+" module "${source}")
  if(NOT DEFINED allowed_${module})
    list(APPEND faults "${source}: src/${module} is no module of the layering")
    continue()
  endif()
  set(window_layer FALSE)
  if(source MATCHES "^platform/window/")
    set(window_layer TRUE)
  endif()
  set(app_part "")
  if(source MATCHES "^app/([a-z_]+)/")
    set(app_part ${CMAKE_MATCH_1})
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    if(line MATCHES "#[ \t]*include[ \t]*\"([a-z_]+)/")
      set(used ${CMAKE_MATCH_1})
      if(NOT used IN_LIST allowed_${module})
        list(APPEND faults "${source}: ${module} may not include ${used} (${line})")
      endif()
      if(DEFINED app_${app_part}_may_not AND line MATCHES "\"app/([a-z_]+)/")
        if(CMAKE_MATCH_1 IN_LIST app_${app_part}_may_not AND NOT "${source} app/${CMAKE_MATCH_1}" IN_LIST
           app_transitional_includes)
          list(APPEND faults "${source}: app/${app_part} may not include app/${CMAKE_MATCH_1} (${line})")
        endif()
      endif()
      if(line MATCHES "\"platform/window/" AND module IN_LIST core_modules AND NOT window_layer)
        list(APPEND faults "${source}: a core module may not include the window layer (${line})")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<Q" AND NOT window_layer)
      list(APPEND faults "${source}: only src/platform/window includes Qt (${line})")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Layering faults:\n  ${text}")
endif()
file(TOUCH ${STAMP})
