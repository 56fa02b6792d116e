# A client against a hostile props plug-in plays whole hands, some of them
# slowed by the plug-in (a count-up of 50 s): they get
# longer than the other tests, and start first, so that the rest of the
# suite runs beside them rather than after them.
foreach(test IN LISTS e2e_tests_TESTS)
  if(test MATCHES "^Settings/HostilePropsEndToEnd\\.")
    set_tests_properties("${test}" PROPERTIES TIMEOUT 1200 COST 1000)
  endif()
endforeach()
