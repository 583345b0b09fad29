#pragma once

class JobFile;

// Reads a whole job file as the loader does: header, strip files, every imposition with its
// positions and marks, the source-file registry and the page groups with their pages. With
// layOut every imposition read is then laid out, as the program does before it draws a job.
void ReadJobBlocks(JobFile& reader, bool layOut);
