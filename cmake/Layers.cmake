# The game's layers, bottom up: one folder under src/ each and one static library each
# (reefbite_<name>). REEFBITE_LINKS_<name> lists the layers a layer builds on directly; it may include
# those and everything they build on. CMakeLists.txt links by this table and cmake/CheckLayers.cmake
# checks every include against it, so the rule is written once.
set(REEFBITE_LAYERS engine sdk art data services audio game ui shop bot app)
set(REEFBITE_LINKS_engine "")
set(REEFBITE_LINKS_sdk engine)
set(REEFBITE_LINKS_art engine)
set(REEFBITE_LINKS_data engine)
set(REEFBITE_LINKS_services sdk data art)
set(REEFBITE_LINKS_audio data)
set(REEFBITE_LINKS_game sdk data services audio art)
set(REEFBITE_LINKS_ui game)
set(REEFBITE_LINKS_shop ui)
set(REEFBITE_LINKS_bot ui)
set(REEFBITE_LINKS_app shop bot)

# Sub-folders of a layer that still include each other round in a circle, each the cycle's folders
# in sorted order. The check fails on any other cycle, and on one of these once it is gone (take it
# out of here then).
set(REEFBITE_KNOWN_CYCLES "game/enemies game/items game/play game/player")
