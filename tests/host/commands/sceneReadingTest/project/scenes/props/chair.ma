//Maya ASCII 2020 scene
//Name: chair.ma
requires maya "2020";
createNode transform -n "seat";
	setAttr ".ty" 0.5;
