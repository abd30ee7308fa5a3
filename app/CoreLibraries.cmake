# SPDX-License-Identifier: GPL-3.0-or-later
# The parts of the program that need Qt Core only: the rename unit, and the rows of the folder
# list with their order. Included by app/CMakeLists.txt and by the fuzz build, so that both
# compile these libraries from the same source lists.
add_library(kalvo_rename STATIC
  ${CMAKE_CURRENT_LIST_DIR}/DateRename.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NewNameRule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sidecars.cpp
)
target_include_directories(kalvo_rename PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(kalvo_rename PUBLIC kalvo_platform kalvo_exif PRIVATE kalvo_readahead Qt6::Core)

add_library(kalvo_listing STATIC
  ${CMAKE_CURRENT_LIST_DIR}/FolderRows.cpp
)
target_include_directories(kalvo_listing PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(kalvo_listing PUBLIC kalvo_platform kalvo_readahead Qt6::Core)
