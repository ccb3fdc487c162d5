// Project and setup files.
