# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DLUPDATE=… -DSOURCES=DIR -DTRANSLATIONS=TS|… -DSOURCE_LANGUAGE=de -DWORK=DIR
#       -DMODE=update|check -P LupdateTranslations.cmake
# update: lupdate writes the texts of the sources under DIR into each TS file, drops those the
# sources no longer have, and leaves the new ones unfinished for Qt Linguist.
# check: lupdate works on copies in WORK; the check fails where a copy then holds an unfinished
# text (one missing from its file, or one never translated) or a vanished one, so it needs no
# particular version of lupdate's layout.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" TRANSLATIONS "${TRANSLATIONS}")

foreach(ts IN LISTS TRANSLATIONS)
  get_filename_component(name ${ts} NAME)
  string(REGEX REPLACE "^kalvo_(.+)\\.ts$" "\\1" language ${name})
  set(options -locations none -no-ui-lines -source-language ${SOURCE_LANGUAGE}
              -target-language ${language})
  # The source texts are already in the source language: only their plural forms are translated.
  if(language STREQUAL SOURCE_LANGUAGE)
    list(APPEND options -pluralonly)
  endif()

  if(MODE STREQUAL "update")
    set(target ${ts})
    list(APPEND options -no-obsolete)
  else()
    file(MAKE_DIRECTORY ${WORK})
    set(target ${WORK}/${name})
    file(COPY_FILE ${ts} ${target})
  endif()
  execute_process(
    COMMAND ${LUPDATE} ${options} ${SOURCES} -ts ${target}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${name}:\n${output}")
  endif()
  if(MODE STREQUAL "update")
    message(STATUS "${name}: ${output}")
    continue()
  endif()

  file(STRINGS ${target} open REGEX "type=\"(unfinished|vanished|obsolete)\"")
  if(open)
    file(STRINGS ${target} lines)
    set(faults "")
    set(source "")
    foreach(line IN LISTS lines)
      if(line MATCHES "<source>(.*)</source>")
        set(source "${CMAKE_MATCH_1}")
      elseif(line MATCHES "type=\"(unfinished|vanished|obsolete)\"")
        string(APPEND faults "\n  ${CMAKE_MATCH_1}: ${source}")
      endif()
    endforeach()
    list(APPEND failed "${name}:${faults}")
  endif()
endforeach()

if(failed)
  string(REPLACE ";" "\n" failed "${failed}")
  message(FATAL_ERROR "Translations that do not match the sources (build the target "
                      "update_translations, then translate in Qt Linguist):\n${failed}")
endif()
