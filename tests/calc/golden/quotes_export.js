String.prototype.fit = function (variable,value) {var parameter = variable.split(',');if(parameter.length===1) {return this.replace(variable,lumo.numStr(value));} else {parameter[1] = parameter[1].substring(0,parameter[1].length-1);return this.replace(variable,lumo.toFixedStr(value,parameter[1]));}}
var exes=new Array();
exes[0] = new function() {$3a = lumo.getRandomNumber(1,9);$3b = $3a * 2;$3s = "<\/Script>";this.ToHTML = function() {var out="<p>Er sagt \"Hallo\" und schon \"zitiert\" {$a} \"<input type='text' class='solfld' id='txt3b' size='" + lumo.fieldSize($3b,0) + "' inputmode='text' /><span id='res3b'></span>\"<br /></p><table border='0' class='mxgrid'><tr><td style='text-align:left'>\"Zelle\"</td><td style='text-align:right'>{$a,1}</td></tr></table><p><\/script><SCRIPT>alert(1)<\/ScRiPt ></p>";out=out.fit("{$a}",$3a).fit("{$a,1}",$3a);return out;}
this.Solution=function(){var r=0;var n3;n3=document.getElementById('res3b');if(lumo.compareWhole($3b,document.getElementById('txt3b').value)){n3.className += " exr";n3.innerHTML = "R";r=r+100;}else{n3.className += " exf";n3.innerHTML = lumo.wholeStr($3b);}
return Math.round(r);}
}
function showExercise(){
exes.shuffle();
document.getElementById('exercise').innerHTML = exes[0].ToHTML();
}
function showSolution(){lumo.setResult(exes[0].Solution());}
