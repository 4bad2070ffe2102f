// Filled by the composition routines.
