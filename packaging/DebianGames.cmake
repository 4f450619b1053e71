# Run by CPack on the staged files before it packs them: Debian keeps a game's program in
# /usr/games, not in /usr/bin where a plain install puts it. The program finds its assets from
# either place (../share/plozar/assets).
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${staged}/bin/plozar")
    message(FATAL_ERROR "no program staged at ${staged}/bin/plozar")
endif()
file(MAKE_DIRECTORY "${staged}/games")
file(RENAME "${staged}/bin/plozar" "${staged}/games/plozar")
file(REMOVE_RECURSE "${staged}/bin")
