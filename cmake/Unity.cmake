# Every build (the test builds, and the release build that run.sh makes) compiles each library
# and test suite as a few combined sources (a unity build): the headers of the toolkit and of
# the standard library, parsed once per combined source instead of once per file, are most of
# the time of every compilation. The files below keep file-local names that another file of
# their target uses too, so they build alone.
set(trovane_unity_alone
  app/impocontrollercommands.cpp
  app/impocontrollersetters.cpp
  engine/printermarks.cpp
  host/displayloss.cpp
  host/generationstate.cpp
  host/guithread.cpp
  host/hostevents.cpp
  host/pluginentry.cpp
  host/previewimageentry.cpp
  host/previewrendering.cpp
  mainwindow/rulerpanel.cpp
  model/sourcefileregistry.cpp
  model/sourcepage.cpp
  palettes/infopalette.cpp
  palettes/layoutimages.cpp
  palettes/marksdetailsframe.cpp
  palettes/marksdetailsimages.cpp
  palettes/orderpanel.cpp
  palettes/sheetsizepanel.cpp
  palettes/sheetsizesdialog.cpp
  platform/pdfhost/popplerdocument.cpp
  tests/app/installcheck_test.cpp
  tests/appgui/impocontrollerviews_test.cpp
  tests/appgui/mainframerouting_test.cpp
  tests/dialogs/pagedrop_test.cpp
  tests/dialogs/pagesdroptarget_test.cpp
  tests/dialogs/pagesframe_test.cpp
  tests/dialogs/pageswindowtestsupport.cpp
  tests/dialogs/pageslistmouse_test.cpp
  tests/dialogs/selectfontdialog_test.cpp
  tests/engine/autofill_test.cpp
  tests/engine/clippedpreview_test.cpp
  tests/engine/colourbars_test.cpp
  tests/engine/creep_test.cpp
  tests/engine/displaycolours_test.cpp
  tests/engine/gridedits_test.cpp
  tests/engine/impoblocks_test.cpp
  tests/engine/impocommands_test.cpp
  tests/engine/impooptions_test.cpp
  tests/engine/impovalues_test.cpp
  tests/engine/impoview_test.cpp
  tests/engine/infoline_test.cpp
  tests/engine/printermarks_test.cpp
  tests/engine/quicklayouts_test.cpp
  tests/engine/rulergeometry_test.cpp
  tests/enginegui/drawingprimitives_test.cpp
  tests/enginegui/markscreen_test.cpp
  tests/enginegui/pagepreview_test.cpp
  tests/enginegui/queuedlabels_test.cpp
  tests/enginegui/sheetpainting_test.cpp
  tests/foundation/jobfile_test.cpp
  tests/foundation/langtext_test.cpp
  tests/host/formplacement_test.cpp
  tests/host/markrequests_test.cpp
  tests/host/outputengine_test.cpp
  tests/host/previewrendering_test.cpp
  tests/host/sourcequeries_test.cpp
  tests/host/sourcereader_test.cpp
  tests/hostgui/pageslistpreview_test.cpp
  tests/hostgui/previewcache_test.cpp
  tests/palettes/pagesizeentry_test.cpp
  tests/palettes/sheetsizesdialog_test.cpp
  tests/pdfhost/hostpagecontent_test.cpp
  tests/pdfhost/pageresources_test.cpp
  tests/pdfhost/viewerdocuments_test.cpp
  tests/pdfhost/xmppacket_test.cpp
  tests/resources/joinedtexts_test.cpp
  tests/widgets/gpanel_test.cpp
  tests/widgets/imagepanel_test.cpp
  tests/widgets/paletteframe_test.cpp
)

function(trovane_unity_directories dir out)
  set(found ${dir})
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    trovane_unity_directories(${child} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

if(CMAKE_UNITY_BUILD)
  list(TRANSFORM trovane_unity_alone PREPEND ${PROJECT_SOURCE_DIR}/)
  trovane_unity_directories(${PROJECT_SOURCE_DIR} trovane_directories)
  set_source_files_properties(${trovane_unity_alone} DIRECTORY ${trovane_directories}
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endif()
