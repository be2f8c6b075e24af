// Makes every serialisable class of the shapes and boards findable by its stored name, and
// registers the shape clipboard format. The program's and the tests' main call it once.
#pragma once

void RegisterCanvasModelClasses();
