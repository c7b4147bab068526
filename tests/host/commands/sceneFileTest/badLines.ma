//Maya ASCII 2020 scene
createNode transform -n "first";
	setAttr ".t" -type "double3" 1 2 ;
noSuchCommand 1 2 3;
createNode transform -n "second";
	setAttr ".tx" "notANumber";
connectAttr "first.tx" "missing.tx";
setAttr "second.ty" 4 ;
createNode transform -n "third" -p "nowhere";
createNode transform -n "last";
