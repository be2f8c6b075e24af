// Makes the canvas view's classes findable by their names. The program's and the tests' main call
// it once, after RegisterCanvasModelClasses().
#pragma once

void RegisterCanvasViewClasses();
