# A client against a hostile props plug-in plays whole hands, some of them
# slowed by the plug-in (a count-up of 50 s): they get longer than the other
# tests, and start first, so that the rest of the suite runs beside them
# rather than after them.
foreach(test IN LISTS e2e_tests_TESTS)
  if(test MATCHES "^Settings/HostilePropsEndToEnd\\.")
    set_tests_properties("${test}" PROPERTIES TIMEOUT 1200 COST 1000)
  endif()
endforeach()

# The seat-video run waits, each time bounded for a loaded machine, for its
# programs to start, the two players' link and frames, a photo, the link of
# a later hand and a move after the other leaves: its bounds add up to 595 s
# and its ending's to 38 s more, so ctest's 300 s would end it before its own
# message said what it waited for. It takes about 20 s when nothing is late.
set_tests_properties("ClientEndToEnd.TwoClientsAtOneTableSeeEachOthersVideo" PROPERTIES TIMEOUT 720)
