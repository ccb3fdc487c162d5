// Every library has at least this source, so that a folder whose routines are
// still to come builds as an empty library.
