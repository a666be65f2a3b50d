' Synonym, Procedure, Function and Package, Alter Script: the object is
' written again by CREATE OR REPLACE, which keeps the grants made on it; a
' renamed one is first dropped by its former name.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    If OraChanged(Obj, "Name") Or OraChanged(Obj, "Schema") Or OraChanged(Obj, "Public") Then
        If Obj.TypeName = "Synonym" And GlobalNamespacePropBool(Obj, "Public", False) And Not OraChanged(Obj, "Public") Then
            Document.Write "DROP PUBLIC SYNONYM " & OraIdent(OriginalObjectName(Obj), Options, Context) & Delim(Options)
        Else
            Document.Write "DROP " & UCase(Obj.TypeName) & " " & OraOriginalName(Obj, Options, Context) & Delim(Options)
        End If
    End If
    Document.Write Obj.CreateStatement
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

' The object's name before the change, after its schema of then.
Function OraOriginalName(Obj, Options, Context)
    Dim Schema
    Schema = ""
    If Obj.HasOriginalProperty("Schema") Then
        Schema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") Then
        Schema = Obj.Property("Schema").AsString
    End If
    OraOriginalName = OraSchemaPrefix(Schema, Options, Context) & OraIdent(OriginalObjectName(Obj), Options, Context)
End Function

' The schema and a dot when schema names are generated; "" otherwise.
Function OraSchemaPrefix(Schema, Options, Context)
    OraSchemaPrefix = ""
    If Schema = "" Then Exit Function
    If GlobalNamespaceOption(Options, "Generate Schema Names") Then OraSchemaPrefix = OraIdent(Schema, Options, Context) & "."
End Function

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function OraChanged(Obj, PropName)
    Dim Props, Prop
    OraChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            OraChanged = True
            Exit Function
        End If
    Next
End Function
