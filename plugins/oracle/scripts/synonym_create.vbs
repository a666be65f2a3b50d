' Synonym, Create Script: CREATE OR REPLACE [PUBLIC] SYNONYM <name> FOR the
' object it stands for, at its database link when it has one.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Target, Referenced, Schema
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Set Referenced = OraRef(Obj, "Referenced Object")
    Target = ""
    If GlobalNamespacePropText(Obj, "Referenced Object Text") <> "" Then
        Target = OraIdent(Obj.Property("Referenced Object Text").AsString, Options, Context)
    ElseIf Not Referenced Is Nothing Then
        Target = OraIdent(Referenced.Name, Options, Context)
        Schema = GlobalNamespacePropText(Referenced, "Schema")
        If Schema <> "" Then Target = OraIdent(Schema, Options, Context) & "." & Target
    End If
    If Target = "" Then Exit Sub
    If GlobalNamespacePropText(Obj, "Referenced Object Schema") <> "" And Referenced Is Nothing Then Target = OraIdent(Obj.Property("Referenced Object Schema").AsString, Options, Context) & "." & Target
    If GlobalNamespacePropText(Obj, "DB Link") <> "" Then Target = Target & "@" & OraIdent(Obj.Property("DB Link").AsString, Options, Context)
    Text = OraHeader("CREATE SYNONYM", Obj.Name, Options) & "CREATE OR REPLACE "
    If GlobalNamespacePropBool(Obj, "Public", False) Then
        Text = Text & "PUBLIC SYNONYM " & OraIdent(Obj.Name, Options, Context)
    Else
        Text = Text & "SYNONYM " & OraName(Obj, Options, Context)
    End If
    Document.Write Text & vbCrLf & vbTab & "FOR " & Target & vbCrLf & Delim(Options)
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names, the name needs them or it is LEVEL.
Function OraIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Or UCase(Name) = "LEVEL" Then
        OraIdent = """" & Replace(Name, """", """""") & """"
    Else
        OraIdent = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function OraName(Obj, Options, Context)
    OraName = OraSchemaPrefix(GlobalNamespacePropText(Obj, "Schema"), Options, Context) & OraIdent(Obj.Name, Options, Context)
End Function

' The schema and a dot when schema names are generated; "" otherwise.
Function OraSchemaPrefix(Schema, Options, Context)
    OraSchemaPrefix = ""
    If Schema = "" Then Exit Function
    If GlobalNamespaceOption(Options, "Generate Schema Names") Then OraSchemaPrefix = OraIdent(Schema, Options, Context) & "."
End Function

' The three header lines when the options ask for headers.
Function OraHeader(Label, Name, Options)
    OraHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        OraHeader = "---" & vbCrLf & "--- " & Label & ": " & CommentText(Name) & vbCrLf & "---" & vbCrLf
    End If
End Function

' The object a reference property names; Nothing when it names none.
Function OraRef(Obj, PropName)
    Set OraRef = Nothing
    If Obj.HasProperty(PropName) Then Set OraRef = Obj.Property(PropName).AsObject
End Function
