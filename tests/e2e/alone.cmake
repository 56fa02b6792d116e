# The tests that click and type on the program's window run alone: on a
# loaded machine the program takes its clicks and keys late, and the keys
# of one test can land before the window is ready for them. So do the
# hand-end runs, which time the ready countdown against the wall clock.
set_tests_properties(
  "ClientEndToEnd.APlayerPlaysAWholeHandByClickingTheWindow"
  "ClientEndToEnd.TypedLinesWhispersAndPhrasesReachTheTableAndTheHistory"
  "ClientEndToEnd.TheReadyClickEscAndTheBossKeyBetweenHands"
  "ClientEndToEnd.ThePropsPlugInsBankPropsAndChestsInAGame"
  "ClientEndToEnd.TheBossKeyWorksRightAfterTheTableFillsByArrivals"
  "HandEndsEndToEnd.ThePlayersHandEndsAreAnsweredAfterFifteenSecondsAndRecorded"
  "HandEndsEndToEnd.AnUnattendedClientAnswersAWonHandAfterThreeSeconds"
  PROPERTIES RUN_SERIAL TRUE)
