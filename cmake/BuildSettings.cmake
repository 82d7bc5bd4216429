# Settings of the build: where the packaged resources live and the addresses the game links to.
set(GLOAMREACH_SOURCE_ASSETS "${CMAKE_SOURCE_DIR}/assets")
set(GLOAMREACH_INSTALL_ASSETS "${CMAKE_INSTALL_FULL_DATADIR}/gloamreach")
# The installed assets as seen from the installed program, for installs that are moved.
file(RELATIVE_PATH GLOAMREACH_ASSETS_FROM_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}"
     "${GLOAMREACH_INSTALL_ASSETS}")

set(GLOAMREACH_URL_GOOGLE_STORE "https://play.google.com/store/apps/details?id=com.gloamreach.gamebook"
    CACHE STRING "The game's page in the Android store")
set(GLOAMREACH_URL_APP_STORE "https://apps.apple.com/app/gloamreach/id0000000000"
    CACHE STRING "The game's page in Apple's store")
set(GLOAMREACH_URL_MAKER_SITE "https://gloamreach.example.org"
    CACHE STRING "The maker's web site")
set(GLOAMREACH_URL_TWITTER_COMPOSE "https://twitter.com"
    CACHE STRING "Twitter's web endpoint; /intent/tweet is appended")
set(GLOAMREACH_TWITTER_PICTURE_HOST "pic.twitter.com"
    CACHE STRING "Host of the posted copies of the gallery pictures")
# Ten-character codes of the posted gallery pictures, in the order of the sharing table.
set(GLOAMREACH_TWITTER_PICTURE_CODES
    "gLmR01dwAy;gLmR03bArA;gLmR05tWnS;gLmR08cHsE;gLmR07sNyA;gLmR05cThU;gLmR02cAsE;gLmR04eXpL;gLmR06cArR"
    CACHE STRING "Codes of the nine posted pictures, separated by semicolons")

configure_file(${CMAKE_SOURCE_DIR}/cmake/build_settings.hpp.in
               ${CMAKE_BINARY_DIR}/generated/gloamreach/build_settings.hpp @ONLY)
