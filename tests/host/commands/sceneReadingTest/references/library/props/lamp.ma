//Maya ASCII 2020 scene
//Name: lamp.ma
createNode transform -n "lamp";
