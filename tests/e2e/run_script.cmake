# scripts/run's runs: each case starts the script several times, every run a
# virtual display, two servers, lobbies and clients under the sanitizers.
foreach(test IN LISTS e2e_tests_TESTS)
  if(test MATCHES "^RunScript\\.")
    set_tests_properties("${test}" PROPERTIES TIMEOUT 900)
  endif()
endforeach()
