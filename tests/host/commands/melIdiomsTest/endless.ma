createNode transform -n before;
while (1) tick;
createNode transform -n after;
